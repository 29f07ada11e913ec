#pragma once

// Every engine geometry kind, for code that handles them all (tools, store, XML, the factory).
// Callers outside the engine see only the interfaces.

#include <zor/geometry/zoraggregates.h>
#include <zor/geometry/zorareas.h>
#include <zor/geometry/zorcurves.h>
#include <zor/geometry/zorgeometrycore.h>
#include <zor/geometry/zorpointsandlines.h>
#include <zor/geometry/zorrasters.h>
#include <zor/geometry/zorsolids.h>
#include <zor/geometry/zorsurfaces.h>
