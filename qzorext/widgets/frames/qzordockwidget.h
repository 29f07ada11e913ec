#pragma once

#include "qzorext_export.h"

#include <QDockWidget>

// A dock widget whose toggle-view action is tipped "Hide <title>" or "Show <title>".
class QZOREXT_EXPORT QZORDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    QZORDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit QZORDockWidget(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    QZORDockWidget();

public Q_SLOTS:
    void onToggled(bool visible);

private:
    void initToggleViewAction();
};
