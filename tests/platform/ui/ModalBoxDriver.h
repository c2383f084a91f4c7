#pragma once

// Drives a real modal message box from inside its own event loop: acts on it once it is the
// active modal window, and fails the test (closing the box) instead of hanging when it stays open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

inline void onModalBox(std::function<void(QMessageBox&)> act)
{
    auto* poll = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, ticks, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            poll->deleteLater();
            poll->stop();
            QTimer::singleShot(3000, box, [box] {
                ADD_FAILURE() << "message box still open";
                box->done(0);
            });
            act(*box);
        } else if (++*ticks > 300) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no message box appeared";
        }
    });
    poll->start(10);
}
