#pragma once

#include <uiparammodel/uiparammodel_export.h>

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

class IZORSession;

// Format short name → property name → value.
typedef QHash<QString, QHash<QString, QString>> QStringHashHashMap;
Q_DECLARE_METATYPE(QStringHashHashMap)

namespace ui {
namespace param {
namespace model {

typedef QStringHashHashMap FormatInfo;

enum FormatGalleryMode { ReaderGallery = 0, WriterGallery = 1, BrowseGallery = 2 };

enum FilterOption {
    AutomatedTranslationOnly = 0x1, // only formats that automated translation can use
    ShowMoreFormats = 0x2 // keep the placeholder row that opens the full gallery
};
Q_DECLARE_FLAGS(FilterOptions, FilterOption)

enum FormatGalleryFilterMode { NoListFilter = 0, ExcludeListed = 1, IncludeListed = 2, FormatTypeFilter = 3 };

// The format catalogue: which formats the engine reads and writes and each one's properties.
// One object per process, living on the GUI thread; it is filled by whoever reads the engine
// (getFormatInfoFromSession on the engine's thread) and read by the format views.
class UIPARAMMODEL_EXPORT FormatUtil : public QObject
{
    Q_OBJECT
public:
    enum HelpContentType { ReaderHelp = 0, WriterHelp = 1, QuickFactsHelp = 2 };

    static FormatUtil *instance();

    // Reads the catalogue from the session: the reader and writer short names and, per
    // format, its properties. Empties all three first; without a session they stay empty.
    static void getFormatInfoFromSession(IZORSession *session, QStringList &readers, QStringList &writers,
                                         FormatInfo &info);
    // Formats the user added beside the engine's; none yet on this platform.
    static void addCustomFormats(QStringList &readers, QStringList &writers, FormatInfo &info);

    static QString helpContext(const QString &formatName, HelpContentType type);
    // The workspace formats of the platform and the formats of its remote store.
    static bool isQRXFormat(const QString &formatName);
    static bool isZORStoreFormat(const QString &formatName);

    bool hasFormats() const;
    // False when the catalogue has not been filled yet.
    bool getFormatInfo(QStringList &readers, QStringList &writers, FormatInfo &info) const;
    void setFormatInfo(const QStringList &readers, const QStringList &writers, const FormatInfo &info);
    QString formatProperty(const QString &formatName, const QString &property) const;
    QString placeholderName() const;

Q_SIGNALS:
    void formatInfoChanged();

private:
    explicit FormatUtil(QObject *parent = nullptr);

    mutable QReadWriteLock lock_;
    bool loaded_ = false;
    QStringList readers_;
    QStringList writers_;
    FormatInfo info_;
};

// A property of a format from the process's catalogue; empty when unknown.
UIPARAMMODEL_EXPORT QString getFormatProperty(const QString &formatName, const QString &property);

} // namespace model
} // namespace param
} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::param::model::FilterOptions)
