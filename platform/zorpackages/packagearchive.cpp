/*
 * Opens a package's zip archive through libzip, vets its entries once in the constructor and then
 * hands out whole entries by name. The constructor stops at the first failed check and leaves the
 * reason in error_, which is what isValid() tests. After a failure entries_ may hold just part of
 * the names, so isValid() has to be asked before the list is used. The handle stays open until the
 * destructor, which closes it without writing.
 */
#include "packagearchive_p.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

PackageArchive::PackageArchive(const QString &path)
{
    int code = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        error_ = QStringLiteral("The file is not a readable package archive.");
        return;
    }
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count > kEntryCountLimit) {
        error_ = QStringLiteral("The package holds more than %1 entries.").arg(kEntryCountLimit);
        return;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            error_ = QStringLiteral("The package archive is damaged.");
            return;
        }
        const QString name = QString::fromUtf8(st.name);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive_, zip_uint64_t(i), 0, &system, &attributes);
        // Archives made on Unix keep the file mode in the upper 16 bits of the external
        // attributes, hence the shift before the link test.
        const bool link = system == ZIP_OPSYS_UNIX && S_ISLNK(mode_t(attributes >> 16));
        const QStringList parts = name.split(QLatin1Char('/'));
        if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")) || link) {
            error_ = QStringLiteral("The package holds an entry outside its folder or a link: %1").arg(name);
            return;
        }
        // An entry that states no size counts as one byte over the limit, so the check below
        // refuses it.
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : kEntryLimit + 1;
        total += size;
        if (size > kEntryLimit || total > kTotalLimit) {
            error_ = QStringLiteral("The package claims sizes beyond the limit: %1").arg(name);
            return;
        }
        // Folder entries end in a slash; they are checked and counted like files but not listed.
        if (!name.endsWith(QLatin1Char('/')))
            entries_ << name;
    }
}

PackageArchive::~PackageArchive()
{
    if (archive_)
        zip_discard(archive_);
}

bool PackageArchive::read(const QString &name, QByteArray &content) const
{
    content.clear();
    if (!archive_)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || qint64(st.size) > kEntryLimit)
        return false;
    zip_file_t *file = zip_fopen(archive_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (!file)
        return false;
    // One byte more than claimed, so that an entry longer than its header says is caught.
    content.resize(int(st.size) + 1);
    qint64 done = 0;
    bool ok = true;
    // zip_fread may give fewer bytes than asked, so reading goes on until it returns 0. With 10
    // bytes claimed the buffer holds 11, and an 11th byte makes done exceed 10 and fails the
    // entry.
    while (ok) {
        const zip_int64_t n = zip_fread(file, content.data() + done, zip_uint64_t(content.size() - done));
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            done += n;
        if (done > qint64(st.size))
            ok = false;
    }
    zip_fclose(file);
    // After a failed read content may hold part of the entry, so callers must go by the result.
    content.resize(int(done));
    return ok && done == qint64(st.size);
}
