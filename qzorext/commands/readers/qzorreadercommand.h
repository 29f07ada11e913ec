#pragma once

#include "commands/qzorcommand.h"
#include "commands/qzorcommandresources.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <qzorcore/qzorloglevel.h>
#include <zor/zortypes.h>

class IZORFeature;
class IZORUniversalReader;

namespace qzorcommand {
// The value of a name/value pair as log lines may show it: "********" for a name containing
// "password" (any case), else the value with every stored-password expression masked.
QZOREXT_EXPORT QString maskedPairValue(const QString &name, const QString &value);
} // namespace qzorcommand

// Drives one engine reader through one run: find or create it, open the dataset, apply the
// constraints, let the subclass read, then close and destroy unless asked to keep them.
// Kept readers live in a process-wide table under their reader id, so a later command with
// the same id works on the same reader and the dataset it holds open.
class QZOREXT_EXPORT QZORReaderCommand : public QZORCommand
{
    Q_OBJECT
    Q_PROPERTY(QUuid readerId READ getReaderId WRITE setReaderId)
    Q_PROPERTY(QString formatName READ getFormatName WRITE setFormatName)
    Q_PROPERTY(QString datasetName READ getDatasetName WRITE setDatasetName)
    Q_PROPERTY(ZOR_Boolean cacheFeaturesEnabled READ isCacheFeaturesEnabled WRITE setCacheFeaturesEnabled)
    Q_PROPERTY(QStringList directives READ getDirectives WRITE setDirectives)
    Q_PROPERTY(QStringList parameters READ getParameters WRITE setParameters)
    Q_PROPERTY(ZOR_Boolean openDatasetEnabled READ getOpenDatasetEnabled WRITE setOpenDatasetEnabled)
    Q_PROPERTY(ZOR_Boolean keepDatasetOpenEnabled READ getKeepDatasetOpenEnabled WRITE setKeepDatasetOpenEnabled)
    Q_PROPERTY(ZOR_Boolean keepReaderAliveEnabled READ getKeepReaderAliveEnabled WRITE setKeepReaderAliveEnabled)

public:
    QZORReaderCommand();
    ~QZORReaderCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    QString getFormatName() const;
    void setFormatName(const QString &formatName);
    QString getDatasetName() const;
    void setDatasetName(const QString &datasetName);
    QStringList getDirectives() const;
    void setDirectives(const QStringList &directives);
    void addDirective(const QString &name, const QString &value);
    void removeDirective(const QString &name);
    QStringList getParameters() const;
    void setParameters(const QStringList &parameters);

    ZOR_Boolean isCacheFeaturesEnabled() const;
    void setCacheFeaturesEnabled(ZOR_Boolean enabled);
    void setCreateReaderEnabled(ZOR_Boolean enabled);
    ZOR_Boolean getOpenDatasetEnabled() const;
    void setOpenDatasetEnabled(ZOR_Boolean enabled);
    ZOR_Boolean getKeepDatasetOpenEnabled() const;
    void setKeepDatasetOpenEnabled(ZOR_Boolean enabled);
    ZOR_Boolean getKeepReaderAliveEnabled() const;
    void setKeepReaderAliveEnabled(ZOR_Boolean enabled);
    void setOneTimeUse();
    void flushCachedGeometries(bool flush);

    QUuid getReaderId() const;
    ZOR_Status readStatus() const;

    void setConstraints(const QHash<QString, QVariant> &attributes, const QHash<QString, QStringList> &listAttributes,
                        const QList<ZORCoord3D> &coordinates);
    void addConstraints(const QHash<QString, QVariant> &attributes, const QHash<QString, QStringList> &listAttributes,
                        const QList<ZORCoord3D> &coordinates);
    void clearConstraints();
    const QHash<QString, QVariant> &attributeConstraints() const;
    const QHash<QString, QStringList> &listAttributeConstraints() const;
    const QList<ZORCoord3D> &coordinateConstraints() const;
    bool hasConstraints() const;
    // Keeps a copy; the caller keeps the feature it passed.
    ZOR_Status setConstraintsFeature(IZORFeature *feature);
    bool hasConstraintsFeature() const;

public Q_SLOTS:
    void setReaderId(const QUuid &readerId);

Q_SIGNALS:
    void readerCreated(QUuid readerId);
    void readerOpened(QUuid readerId);
    void readerClosed(QUuid readerId);
    void readerDestroyed(QUuid readerId);
    void readFinished();

protected:
    ZOR_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

    // The reading work of a run, between opening the dataset and closing it.
    virtual ZOR_Status read();

    IZORUniversalReader *getReader() const;
    void logReadItemFailure(const QString &item, const QString &dataset, const QString &format);
    // Reads the answers of the search set on the reader one after another into feature and hands
    // each to process, until the end of the data or an abort (the status so far), a failed read
    // (reported for item; its status) or process answering false (1). index is set to the number
    // of each read call, from 0.
    ZOR_Status readAnswers(IZORFeature &feature, const QString &item, ZOR_UInt32 &index,
                           const std::function<bool(const IZORFeature &)> &process);

    // Every configuration override of the reader family opens one first. The outermost one,
    // once the most derived class has written (or read) its own fields, adds the reader's
    // inputs that the frame before it does not carry, so that a command rebuilt in a worker
    // process runs as its poster's copy would. A frame without them loads the defaults.
    class QZOREXT_EXPORT ConfigurationTrailer
    {
    public:
        ConfigurationTrailer(const QZORReaderCommand &command, QDataStream &stream, bool loading);
        ~ConfigurationTrailer();
        Q_DISABLE_COPY(ConfigurationTrailer)

    private:
        QZORReaderCommand &command_;
        QDataStream &stream_;
        bool loading_;
    };

private:
    void resolveReader();
    ZOR_Status createReaderIfNeeded();
    ZOR_Status openDatasetIfNeeded();
    ZOR_Status applySetConstraints();
    ZOR_Status applyConstraints();
    ZOR_Status closeDataset();
    ZOR_Status closeDatasetIfNeeded();
    void destroyReader();
    ZOR_Status destroyReaderIfNeeded();
    void logReaderInfo(const QZORLogLevel &level);
    void logDatasetInfo(const QZORLogLevel &level);
    void hidePassword(const QString &name, QString &value) const;
    void logPairs(const QZORLogLevel &level, const QStringList &pairs);
    bool keepsDatasetOpen() const;
    bool keepsReaderAlive() const;
    void setReadStatus(ZOR_Status status);

    QString formatName_;
    QString datasetName_;
    QStringList directives_;
    QStringList parameters_;
    ZOR_Boolean cacheFeaturesEnabled_ = ZOR_FALSE;
    ZOR_Boolean createReaderEnabled_ = ZOR_TRUE;
    ZOR_Boolean openDatasetEnabled_ = ZOR_FALSE;
    ZOR_Boolean keepDatasetOpenEnabled_ = ZOR_FALSE;
    ZOR_Boolean keepReaderAliveEnabled_ = ZOR_FALSE;
    bool flushCachedGeometries_ = false;
    ZOR_Status readStatus_ = ZOR_SUCCESS;
    IZORFeature *constraintsFeature_ = nullptr;
    QHash<QString, QVariant> attributeConstraints_;
    QHash<QString, QStringList> listAttributeConstraints_;
    QList<ZORCoord3D> coordinateConstraints_;
    bool readerCreated_ = false;
    bool datasetOpened_ = false;
    bool datasetClosed_ = false;
    bool readerDestroyed_ = false;
    bool readFinished_ = false;
    QUuid readerId_;
    IZORUniversalReader *reader_ = nullptr;
    mutable int configurationDepth_ = 0;
    // The poster held a constraints feature, which cannot cross to this process.
    bool constraintsFeatureLeftBehind_ = false;

    // getReader's last answer, and the id and table changes it was looked up at.
    mutable IZORUniversalReader *lookedUpReader_ = nullptr;
    mutable quint64 lookedUpAt_ = 0;
    mutable QUuid lookedUpId_;
    mutable bool lookedUp_ = false;

    static QZORCommandResources<IZORUniversalReader> readers_;
};
