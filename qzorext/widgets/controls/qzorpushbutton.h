#pragma once

#include "qzorext_export.h"

#include <QPushButton>

// The library's push button: object name "qpb" + name; it can turn into a bold "…" browse
// button.
class QZOREXT_EXPORT QZORPushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool hasIcon READ hasIcon)

public:
    QZORPushButton(const QString &name, const QString &text, QWidget *parent = nullptr);
    QZORPushButton(const QString &name, const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    explicit QZORPushButton(const QString &name, QWidget *parent = nullptr);

    bool hasIcon() const { return !icon().isNull(); }
    void setHorizontalEllipsis();
};
