// The support headers are inline; this unit gives the library something to build and moc.
#include "logcollector.h"
