#pragma once

#include "qzorext_export.h"

#include <QScrollArea>

// A frameless scroll area that asks for room for its whole content (and its scroll bars),
// up to the largest dialog size that fits the screen.
class QZOREXT_EXPORT QZORScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit QZORScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
