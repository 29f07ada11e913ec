#pragma once

#include "qzorext_export.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <uiparammodel/formatutil.h>

// The engine's reader or writer formats as a table, for format galleries, pickers and the
// format completer. Columns: Description, Short Name, Read, Write, Extensions, Coord. Sys.,
// Type, In List. A format that cannot be used here (not supported on this platform, or with an
// unmet dependency) stays listed, greyed and in italics, with the reason in its tool tip. The
// last row is always the catalogue's placeholder ("more formats").
//
// Three shared models (readers, writers, all formats) live as children of the catalogue object
// and are filled from it; the catalogue is read from the engine in the background, never
// blocking the caller, and every shared model is reset when it arrives. GUI thread only.
class QZOREXT_EXPORT QZORFormatModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    QZORFormatModel(const QStringHashHashMap &info, ui::param::model::FormatGalleryMode mode,
                    QObject *parent = nullptr);
    ~QZORFormatModel() override;

    // The shared model of each mode, made on first call (not owned by the caller). A first
    // call before the catalogue was read starts reading it and answers with the placeholder
    // alone until it arrives.
    static QZORFormatModel *readerModel();
    static QZORFormatModel *writerModel();
    static QZORFormatModel *browserModel();

    // The chain of filters over one of the shared models that format views show; every proxy
    // has `parent` as its parent, and the outermost is returned. See qzorformatfilters.h.
    static QAbstractItemModel *getFilteredFormatModel(ui::param::model::FormatGalleryMode mode,
                                                      ui::param::model::FilterOptions options, const QStringList &names,
                                                      ui::param::model::FormatGalleryFilterMode filterMode,
                                                      const QString &alwaysShown, QObject *parent);

    // Rebuilds every row from `info` in one reset.
    void setFormatInfo(const QStringHashHashMap &info);

    // Asks the engine, in the background, whether its list of formats differs from the
    // catalogue's, and reads the catalogue again when it does.
    static void updateFormats();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    typedef QHash<QString, QString> Properties;

    static QZORFormatModel *lazyCreateModel(QZORFormatModel *&slot, ui::param::model::FormatGalleryMode mode);
    // Posts the catalogue read; the result reaches every shared model through the event loop.
    static void loadFormats();
    static void applyFormatInfo(QStringList readers, QStringList writers, QStringHashHashMap info);

    void init();
    bool isUnavailable(int row) const;
    QString displayText(int row, int column) const;
    int checkState(int row, int column) const;
    QIcon icon(int row) const;
    QString toolTip(int row) const;

    Qt::ItemFlags baseFlags_ = Qt::ItemIsSelectable;
    int columnCount_ = 8;
    int rowCount_ = 0;
    QStringList headerTexts_;
    QStringList headerToolTips_;
    ui::param::model::FormatGalleryMode mode_;
    QStringHashHashMap info_;
    // Row r's format name in info_ (the placeholder's entry included).
    QStringList rows_;
    QHash<QString, QString> typeTexts_;
    QSet<int> unsupportedRows_;
    QHash<int, QString> dependencyMessages_;
    QList<QVariant> searchTexts_;
    QString placeholder_;
};

// Whether the help knows the format's page of that kind; false for an empty name.
QZOREXT_EXPORT bool formatHasHelp(const QString &formatName, ui::param::model::FormatUtil::HelpContentType type);
// Opens the format's help page of that kind.
QZOREXT_EXPORT void showFormatHelp(const QString &formatName, ui::param::model::FormatUtil::HelpContentType type);
// Whether a row of the model's Short Name column is exactly the name; false for a null model.
QZOREXT_EXPORT bool isFormatInModel(QAbstractItemModel *model, const QString &formatName);
