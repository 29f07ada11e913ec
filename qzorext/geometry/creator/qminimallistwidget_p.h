#pragma once

#include <QListWidget>

// A list just wide enough for its longest entry.
class QMinimalListWidget : public QListWidget
{
    Q_OBJECT

public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override;
};
