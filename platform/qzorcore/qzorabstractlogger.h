#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QObject>
#include <QString>

// Something code hands a message and an engine message level (ZOR_MsgLevel) to, without
// knowing where it goes.
class QZORCORE_EXPORT QZORAbstractLogger : public QObject
{
    Q_OBJECT
public:
    explicit QZORAbstractLogger(QObject *parent = nullptr);
    ~QZORAbstractLogger() override;

public Q_SLOTS:
    virtual void log(const QString &text, int level = 0) const = 0;
};
