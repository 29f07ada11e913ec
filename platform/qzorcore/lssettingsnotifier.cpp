/*
 * The signal's body comes from moc, leaving only the constructor here.
 */
#include "lssettingsnotifier.h"

LSSettingsNotifier::LSSettingsNotifier(QObject *parent) : QObject(parent) {}
