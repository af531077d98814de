#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <variant>

// Where the AI polish of a reading is written: an OpenAI-compatible chat-completions
// endpoint (a hosted one, or a model server on this machine), its model and its key.
struct AiSettings {
    QUrl url;          // the chat-completions address; empty when no backend is set up
    QString model;
    QByteArray key;    // sent as a bearer token; never written to any log
    std::chrono::milliseconds timeLimit{45000}; // the whole exchange with the backend
    qint64 maxAnswer = 512 * 1024;              // bytes of the backend's answer read at most
    int maxTokens = 1200;

    // No key is needed by a model server on this machine.
    bool configured() const { return url.isValid() && !url.isEmpty() && (!key.isEmpty() || isLoopback(url)); }

    static bool isLoopback(const QUrl &url);

    // From the service's options: the address ("…/v1" gets "/chat/completions" added), the
    // model, and the key from KALVORA_AI_KEY or else the first line of <dataDir>/ai_key.
    // Plain http is taken only for an address on this machine. The settings, or what is wrong.
    static std::variant<AiSettings, QString> fromOptions(const QString &address, const QString &model,
                                                         const QString &dataDir);
};
