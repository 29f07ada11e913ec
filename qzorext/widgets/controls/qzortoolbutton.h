#pragma once

#include "qzorext_export.h"

#include <QPushButton>

class QToolButton;

// A small push button fixed at 20 x 21 pixels (object name "qpb" + name), for the add and
// delete buttons beside tables, with the shared add and delete icons.
class QZOREXT_EXPORT QZORToolButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool hasIcon READ hasIcon)

public:
    explicit QZORToolButton(const QString &name, QWidget *parent = nullptr);

    bool hasIcon() const { return !icon().isNull(); }
    void setHorizontalEllipsis();

    // One icon each for the whole process, made on first use. GUI thread only.
    static QIcon addIcon();
    static QIcon deleteIcon();
    // A new auto-raised tool button (object name "qpb" + name); the parent owns it.
    static QToolButton *createToolButton(const QString &name, const QIcon &icon, const QString &toolTip,
                                         QWidget *parent);
    static void setToolButtonSize(QAbstractButton *button);
    // Bold font and "…" as text: the look of a browse button.
    static void setHorizontalEllipsis(QAbstractButton *button);
};
