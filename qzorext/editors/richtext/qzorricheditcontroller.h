#pragma once

#include "qzorext_export.h"

#include <QObject>

class QTextEdit;

// An outside editor that stands in for the rich edit's own rich-text editor: it gives its
// current text editor and announces when its mode changes. Hosts implement it; the library
// only follows it.
class QZOREXT_EXPORT QZORRichEditController : public QObject
{
    Q_OBJECT

public:
    // The host's modes; the library reads none of them, it only refreshes on a change.
    enum EditMode { RichTextMode = 0, SourceMode = 1 };
    Q_ENUM(EditMode)

    using QObject::QObject;
    // The editor formatting applies to now; may be null. Not owned by the caller.
    virtual QTextEdit *editor() const = 0;

Q_SIGNALS:
    void textChanged();
    void editModeChanged(QZORRichEditController::EditMode mode);
};
