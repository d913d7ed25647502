#pragma once

// The shared one QCoreApplication of a test program; kept for the tests that still include it from here.
#include "support/qt_app_environment.h"
