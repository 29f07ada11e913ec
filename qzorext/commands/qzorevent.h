#pragma once

#include "qzorext_export.h"

#include <QEvent>

// Base of the library's custom events; each subclass registers its own type once.
class QZOREXT_EXPORT QZOREvent : public QEvent
{
public:
    explicit QZOREvent(QEvent::Type type);
    QZOREvent(const QZOREvent &other);
    QZOREvent &operator=(const QZOREvent &other);
    ~QZOREvent() override;
};
