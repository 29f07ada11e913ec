#pragma once

#include <QAbstractItemModelTester>
#include <QPointer>
#include <memory>

// Attaches Qt's model tester to a model for as long as the returned object lives: every signal
// the model emits is checked against what it then reports, and a violation fails the running
// test. Every item model's tests make one as soon as the model exists.
inline std::unique_ptr<QAbstractItemModelTester> checkModel(QAbstractItemModel *model)
{
    return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}
