#pragma once

#include "qzorext_export.h"

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QUuid>

// The proxies that format views stack over a format model (QZORFormatModel). Sorting the
// outermost proxy of a chain sorts with its settings all the way down. GUI thread only.

// A proxy that hands its sort case sensitivity, locale awareness and sort role down to every
// QZORSortFilterProxyModel beneath it before it sorts, and compares through the innermost one.
class QZOREXT_EXPORT QZORSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    explicit QZORSortFilterProxyModel(QObject *parent = nullptr);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void propagateSortSettings();
    // Whether the row's key cell shows the catalogue's placeholder name.
    bool isPlaceholderRow(int sourceRow, const QModelIndex &sourceParent) const;
    // The key cell's text: the format short name for the filters keyed on column 1.
    QString keyText(int sourceRow, const QModelIndex &sourceParent) const;
};

// Hides the formats that are not visible in the gallery's direction ("VISIBLE"), except the
// one always shown. Keyed on the Short Name column.
class QZOREXT_EXPORT VisibleFormatFilterModel : public QZORSortFilterProxyModel
{
public:
    VisibleFormatFilterModel(int mode, const QString &alwaysShown, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int mode_;
    QString alwaysShown_;
};

// Hides the formats that cannot translate automatically in the direction ("INPUT" or "OUTPUT").
class QZOREXT_EXPORT AutoTranslationFormatFilterModel : public QZORSortFilterProxyModel
{
public:
    AutoTranslationFormatFilterModel(const QString &direction, QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString direction_;
};

// Filter mode 1 hides the named formats, mode 2 shows only them (names compared without
// regard to case); any other mode hides nothing. While it lives, its names are what
// getCurrentExcludes() answers, unless a later list filter was made.
class QZOREXT_EXPORT ListFilterProxyModel : public QZORSortFilterProxyModel
{
public:
    ListFilterProxyModel(const QStringList &names, int filterMode, QObject *parent = nullptr);
    ~ListFilterProxyModel() override;

    // Enters the filter's names in the registry of live list filters.
    void registerNames();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList names_;
    QUuid id_;
    int filterMode_;
};

// Shows the placeholder row only when asked, and sorts it last. With the placeholder shown,
// rows carry no icons and the placeholder answers MoreFormatsRowRole.
class QZOREXT_EXPORT MoreFormatsFilterModel : public QZORSortFilterProxyModel
{
public:
    MoreFormatsFilterModel(bool showPlaceholder, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    bool showPlaceholder_;
    QString placeholder_;
};

// Hides the formats drawn as unavailable (the disabled text colour), keeping the placeholder.
// Its key column and filter are set by its user.
class QZOREXT_EXPORT DisabledFormatFilterModel : public QZORSortFilterProxyModel
{
public:
    explicit DisabledFormatFilterModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

// The names of the most recently made list filter that still lives; empty when none does.
QZOREXT_EXPORT QStringList getCurrentExcludes();
