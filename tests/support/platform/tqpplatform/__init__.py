"""Test platform: a TQP server on loopback for the client's tests."""

import logging

# Quiet unless the program that uses the package sets up logging.
logging.getLogger("platform").addHandler(logging.NullHandler())
