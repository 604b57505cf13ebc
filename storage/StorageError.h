// The error that the storage layer reports instead of showing a message: the window or the
// command-line tool shows its text.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class TStorageError : public std::exception
{
public:
    explicit TStorageError(QString text) : text_(std::move(text)), utf8_(text_.toUtf8()) {}

    const QString& Text() const { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    static TStorageError CannotOpen(const QString& path)
    {
        return TStorageError(QStringLiteral("Cannot open file %1").arg(path));
    }
    static TStorageError CannotCreate(const QString& path)
    {
        return TStorageError(QStringLiteral("Cannot create file %1").arg(path));
    }

private:
    QString text_;
    QByteArray utf8_;
};
