#pragma once
#include <string>

// Hook for copying the upgrade tool's folder; there is nothing to copy on this platform.
int CopyUpgradeToolDir(const std::string& path);
