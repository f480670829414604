/*
 * Stands in for the user-interface services in tests. Every message and question is appended to
 * messages. Each dialog or picker answers by taking the front of its own queue, or gives Cancel,
 * an empty string or nullopt when that queue is empty. Buttons, filters and starting values are
 * ignored. The file, save and folder dialogs all draw from the one files queue and log their
 * titles.
 */
#pragma once

#include "model/uiservices.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace tavo::test {

// Records every message and answers questions and choices from a script (queues filled by the
// test); an empty queue answers Cancel / nothing.
class FakeUi : public UiServices {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString caption;
    };
    QList<Message> messages;
    std::deque<Answer> answers;
    std::deque<QString> files;
    // An entry may itself be nullopt, so a test can script a cancelled pick ahead of a real one.
    std::deque<std::optional<int>> keyCodes;
    std::deque<std::optional<AreaCorners>> areas;
    QList<AreaRequest> areaRequests; // every area picker opened, in order
    QStringList dialogTitles;        // of every file and folder dialog asked for

    QStringList texts() const {
        QStringList list;
        for (const Message& m : messages)
            list << m.text;
        return list;
    }

    void message(const QString& text, MessageIcon icon, const QString& caption) override {
        messages.append({text, icon, caption});
    }
    // Questions land in messages too, so texts() lists them with plain messages in call order.
    Answer ask(const QString& text, Buttons, MessageIcon icon, const QString& caption) override {
        messages.append({text, icon, caption});
        return take(answers, Answer::Cancel);
    }
    QString openFile(const QString& title, const QString&, const QString&) override {
        dialogTitles << title;
        return take(files, QString());
    }
    QStringList openFiles(const QString& title, const QString&, const QString&) override {
        dialogTitles << title;
        // Drains the whole files queue at once, so a later single-file dialog gets an empty string
        // unless the test refills it.
        QStringList all(files.begin(), files.end());
        files.clear();
        return all;
    }
    QString saveFile(const QString& title, const QString&, const QString&) override {
        dialogTitles << title;
        return take(files, QString());
    }
    QString chooseFolder(const QString& title, const QString&) override {
        dialogTitles << title;
        return take(files, QString());
    }
    std::optional<int> pickKeyCode(int, const QString&) override {
        return take(keyCodes, std::optional<int>());
    }
    // Has no queue, so every icon pick comes back empty.
    std::optional<int> pickIcon(const QString&, int) override { return std::nullopt; }
    std::optional<AreaCorners> pickArea(const AreaRequest& request) override {
        areaRequests.append(request);
        return take(areas, std::optional<AreaCorners>());
    }

private:
    template <class T> static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace tavo::test
