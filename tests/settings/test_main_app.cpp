// The event loop of the data transfer tests (the full export waits one turn of it).
#include "support/qt_app_environment.h"
