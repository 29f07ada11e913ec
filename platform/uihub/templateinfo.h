#pragma once

#include <uihub/uihub_export.h>

#include <QString>

namespace ui {
namespace hub {

// The description of a workspace template: a template file on disk or a template of the hub.
struct UIHUB_EXPORT TemplateInfo
{
    enum Kind { None = 0, File = 2, Hub = 4 };

    Kind kind = None;
    Kind sourceKind = None;
    QString category;
    QString name;
    QString title;

    bool isEmpty() const;
};

} // namespace hub
} // namespace ui
