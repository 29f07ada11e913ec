/*
 * Hands the given type to QEvent and adds no state.
 */
#include "commands/qzorevent.h"

QZOREvent::QZOREvent(QEvent::Type type) : QEvent(type) {}

QZOREvent::QZOREvent(const QZOREvent &other) = default;

QZOREvent &QZOREvent::operator=(const QZOREvent &other) = default;

QZOREvent::~QZOREvent() = default;
