#include "UpgradeTool.h"

int CopyUpgradeToolDir(const std::string&) { return 0; }
