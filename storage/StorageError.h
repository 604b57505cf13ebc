// The error that the storage layer reports instead of showing a message: the window or the
// command-line tool shows its text.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class TStorageError : public std::exception
{
public:
    explicit TStorageError(QString text, int systemError = 0)
        : text_(std::move(text)), utf8_(text_.toUtf8()), systemError_(systemError)
    {
    }

    const QString& Text() const { return text_; }
    // The error number (errno) of the failing file operation, or 0 when there was none.
    int SystemError() const { return systemError_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    static TStorageError CannotOpen(const QString& path)
    {
        return TStorageError(QStringLiteral("Cannot open file %1").arg(path));
    }
    static TStorageError CannotCreate(const QString& path, int systemError = 0)
    {
        return TStorageError(QStringLiteral("Cannot create file %1").arg(path), systemError);
    }

private:
    QString text_;
    QByteArray utf8_;
    int systemError_ = 0;
};
