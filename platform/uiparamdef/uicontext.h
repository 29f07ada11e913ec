#pragma once

#include <QString>

namespace ui {
namespace param {
namespace def {

// What the host knows around a parameter it edits. Only its records are declared here.
class IUIContext
{
public:
    // One feature cache of a parameter's context: a feature-store file of features read
    // earlier from the parameter's dataset.
    struct FeatureCache
    {
        enum Kind {
            Fresh = 0, // written from the dataset as it is now
            Stale = 1, // written from an older state of the dataset
            Unavailable = 2 // known, but not to be read
        };

        int kind = Fresh;
        // What the host shows for the cache; the models do not read it.
        QString label;
        QString path;
    };
};

} // namespace def
} // namespace param
} // namespace ui
