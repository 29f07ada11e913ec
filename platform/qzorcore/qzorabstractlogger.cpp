/*
 * Anchors the abstract base's constructor and destructor; derived classes implement log().
 */
#include "qzorabstractlogger.h"

QZORAbstractLogger::QZORAbstractLogger(QObject *parent) : QObject(parent) {}

QZORAbstractLogger::~QZORAbstractLogger() = default;
