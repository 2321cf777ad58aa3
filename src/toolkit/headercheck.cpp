// Compiles every public header together once.
#include "toolkit/uilib.h"
