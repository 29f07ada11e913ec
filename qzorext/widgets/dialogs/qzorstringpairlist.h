#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// Pairs of strings under one name for signal and slot signatures. For help contexts the first
// string is a help keyword, a URL or "separator", the second the label shown for it.
typedef QList<QPair<QString, QString>> QZORStringPairList;
