#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A TCP relay from 127.0.0.1 to a server, run on a thread of its own, that a test can freeze (it
// stops taking connections and passing bytes, as a stopped server does) or make cut a link at a
// chosen moment (as a restart or a broken network does).
class TcpRelay {
public:
    TcpRelay(const QString& host, int port);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return port_; }
    // Both take effect before they return.
    void Freeze(bool frozen);
    // The next time a client sends bytes that hold `bytes`, its link is cut: before they reach the
    // server, or just after (`afterSending`). Once only.
    void CutWhenSent(const QByteArray& bytes, bool afterSending);
    // Cuts every link at once.
    void CutAll();
    // As a server stopped: every link cut and the port closed, so that a connection is refused at once.
    void Stop();
    // As the server started again: the same port takes connections.
    void Start();
    // How many links were cut so far.
    int Cuts() const { return cuts_; }
    // How many links clients opened so far.
    int Links() const { return links_; }

private:
    void Run();
    // Waits until the relay's loop has begun a new turn.
    void NextTurn() const;
    bool Listen();

    QString host_;
    int targetPort_ = 0;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> frozen_{false};
    std::atomic<bool> cutAll_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> cuts_{0};
    std::atomic<int> links_{0};
    std::atomic<unsigned> turns_{0};
    std::mutex mutex_;
    QByteArray pattern_;
    bool afterSending_ = false;
    std::thread thread_;
};
