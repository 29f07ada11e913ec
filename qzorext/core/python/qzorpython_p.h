#pragma once

// The interpreter holder's own wrapping of raw objects into handles; not installed.

#include "core/python/qzorpython.h"
#include "qzorext_export.h"

#include <memory>

// A handle owning one reference to object, or an empty handle (the reference given back) when
// object is null or holds no value.
QZOREXT_EXPORT QZORPython::Handle wrapPythonObject(std::weak_ptr<QZORPython> holder, PythonObject *object);
