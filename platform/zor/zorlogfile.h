/*
 * Declares a log that writes to a file and to a callback, either of which may be absent, with one
 * mutex around the file, its name and the callback.
 */
#pragma once

#include <zor/izorlogfile.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>

// The session's log file. Each line is "date time|wall s|CPU s|LEVEL|text"; the callback gets
// the bare text.
class ZOR_EXPORT ZORLogFile : public IZORLogFile
{
public:
    ZORLogFile();
    ~ZORLogFile() override;

    const char *getFileName() const override;
    ZOR_Status setFileName(const char *fileName, ZOR_Boolean append) override;
    void setCallback(ZOR_MsgCallback callback) override;
    void logMessageString(const char *text, ZOR_MsgLevel level) override;
    void logFeature(const IZORFeature &feature, ZOR_MsgLevel level, ZOR_Int32 maxCoords) override;

    void flush();
    static const char *levelName(ZOR_MsgLevel level);

    // Builds the line without writing it and ends it with a line break.
    QByteArray formatLine(const char *text, ZOR_MsgLevel level) const;

private:
    // Mutable because getFileName is const and locks it.
    mutable QMutex mutex_;
    QElapsedTimer clock_;
    QByteArray fileName_;
    QFile file_;
    ZOR_MsgCallback callback_ = nullptr;
};
