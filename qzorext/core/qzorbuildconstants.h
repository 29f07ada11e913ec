#pragma once

// Facts of this build, fixed at compile time.

#include <QtGlobal>

#define QZOR_BUILD_NUMBER 21607
#define QZOR_PRODUCT_VERSION_STRING "ZOR(R) 2021.1.0.0"
#define QZOR_TITLE_BAR_PRODUCT_STRING "ZOR(R) 2021.1"
#define QZOR_HELP_PRODUCT_STRING "ZOR 2021.1.0.0"

// The platform word of the per-user help folder.
#ifdef Q_OS_WIN
#define QZOR_PLATFORM_WORD "WIN64"
#else
#define QZOR_PLATFORM_WORD "LINUX64"
#endif
