#pragma once

#include "qzorext_export.h"

#include <QListView>

// A list view with the library's object name ("qlv" + name) and 16-pixel icons.
class QZOREXT_EXPORT QZORListView : public QListView
{
    Q_OBJECT

public:
    QZORListView(const QString &name, QWidget *parent = nullptr);
};
