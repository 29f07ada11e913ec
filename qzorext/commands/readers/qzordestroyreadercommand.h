#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "qzorext_export.h"

// Closes the dataset of a kept reader and destroys it, by reader id. Creates and opens
// nothing.
class QZOREXT_EXPORT QZORDestroyReaderCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORDestroyReaderCommand();

    QString name() const override;
};
