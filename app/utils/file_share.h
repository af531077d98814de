#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

// Delivery of a made file (the report PDFs) to the user: saved under a
// fixed folder in Downloads, replacing the previous one, and opened with
// the system's viewer.
class FileShare {
public:
    static inline const QString folderName = QStringLiteral("ORVELA Family Kalvora");
    static inline const QString reportFileName = QStringLiteral("family-kalvora.pdf");
    static inline const QString pdfType = QStringLiteral("application/pdf");

    struct Delivery {
        // Where the file is, with the platform's separators.
        QString path;
        // The viewer opened it; otherwise the user must be told the path.
        bool opened = false;
    };

    // <Downloads>/ORVELA Family Kalvora/<fileName>, with the platform's
    // separators.
    static QString pathFor(const QString &fileName);

    // Saves a PDF's bytes as `fileName` and asks the viewer to open it.
    // Throws PlatformIo::WriteError when it cannot be saved.
    static QCoro::Task<Delivery> deliverFile(QByteArray bytes, QString fileName = reportFileName);
};
