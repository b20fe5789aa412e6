/*
 * Passes bytes between clients and one server on a single thread, which alone holds the list of
 * links. The other methods steer that loop through atomic flags and a pattern guarded by a mutex.
 * Freeze and CutAll then wait in NextTurn until the loop has acted on the flag. Stop and Start
 * build on this to close and reopen the listener while the loop leaves it alone.
 */
#include "TcpRelay.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

struct Link {
    int client = -1;
    int server = -1;
};

// send() may take fewer bytes than asked, hence the loop. MSG_NOSIGNAL turns a write to a closed
// peer into an error return instead of a SIGPIPE that would end the test program.
bool SendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

void Close(Link& l) {
    ::close(l.client);
    ::close(l.server);
    // -1 marks the link as closed: Run() skips its other direction and erases it at the end of the
    // turn.
    l.client = l.server = -1;
}

} // namespace

TcpRelay::TcpRelay(const QString& host, int port) : host_(host), targetPort_(port) {
    // Done before the thread starts, so port() is already known when the constructor returns.
    Listen();
    thread_ = std::thread([this] { Run(); });
}

bool TcpRelay::Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port of links just closed can be taken again at once.
    const int oui = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // port_ is 0 the first time, which lets the system choose a free port; getsockname() reads it
    // back. If it chose 40123, a later Start() binds 40123 again.
    a.sin_port = htons(quint16(port_));
    socklen_t size = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
        return false;
    port_ = ntohs(a.sin_port);
    return true;
}

void TcpRelay::Stop() {
    // Frozen, the loop no longer looks at the listener; the links are cut first.
    cutAll_ = true;
    // The loop handles cutAll_ before it tests frozen_, so the links are cut even though it is now
    // frozen, and this returns after that.
    Freeze(true);
    ::close(listener_);
    listener_ = -1;
}

void TcpRelay::Start() {
    // The listener is opened before the loop is released, since the loop polls it as soon as it is
    // no longer frozen.
    if (listener_ < 0)
        Listen();
    Freeze(false);
}

TcpRelay::~TcpRelay() {
    stop_ = true;
    // The loop uses the listener until it ends, so the thread is joined before the descriptor is
    // closed.
    thread_.join();
    ::close(listener_);
}

void TcpRelay::NextTurn() const {
    const unsigned now = turns_;
    // The turn under way may have tested the flags already, so one step is not enough. From 7, the
    // wait ends at 9: turn 8 began after the flag was set and is complete. Calling this from the
    // relay's own thread would never return.
    while (turns_ - now < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TcpRelay::Freeze(bool frozen) {
    frozen_ = frozen;
    NextTurn();
}

void TcpRelay::CutAll() {
    cutAll_ = true;
    NextTurn();
}

void TcpRelay::CutWhenSent(const QByteArray& bytes, bool afterSending) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces a pattern still pending; an empty one cancels it.
    pattern_ = bytes;
    afterSending_ = afterSending;
}

void TcpRelay::Run() {
    std::vector<Link> links;
    std::vector<char> buffer(1 << 16);
    while (!stop_) {
        // Counted before the frozen test, so that NextTurn() also ends while the relay is frozen.
        ++turns_;
        if (cutAll_.exchange(false)) {
            for (Link& l : links) {
                ++cuts_;
                Close(l);
            }
            links.clear();
        }
        if (frozen_) {
            // Nothing is taken or passed on: connections wait in the listener's queue.
            ::usleep(10000);
            continue;
        }
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const Link& l : links) {
            fds.push_back({l.client, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        // The 10 ms limit brings an idle loop back to the flags.
        if (::poll(fds.data(), fds.size(), 10) <= 0)
            continue;
        const size_t polled = links.size(); // a link taken in this turn is read from the next one
        if (fds[0].revents & POLLIN) {
            Link l;
            l.client = ::accept(listener_, nullptr, nullptr);
            if (l.client >= 0)
                ++links_;
            l.server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(quint16(targetPort_));
            ::inet_pton(AF_INET, host_.toLatin1().constData(), &a.sin_addr);
            if (l.client >= 0 && ::connect(l.server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
                links.push_back(l);
            else
                Close(l);
        }
        for (size_t i = 0; i < polled; ++i) {
            Link& l = links[i];
            for (const bool fromClient : {true, false}) {
                // Entry 0 is the listener, then come two entries per link: link 2 has its client
                // at 5 and its server at 6.
                const pollfd& p = fds[1 + 2 * i + (fromClient ? 0 : 1)];
                if (l.client < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::recv(p.fd, buffer.data(), buffer.size(), 0);
                // An end closed by its peer closes the whole link without adding to cuts_.
                if (n <= 0) {
                    Close(l);
                    continue;
                }
                const int to = fromClient ? l.server : l.client;
                bool cut = false;
                bool sendFirst = false;
                if (fromClient) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (!pattern_.isEmpty() && QByteArray(buffer.data(), n).contains(pattern_)) {
                        cut = true;
                        sendFirst = afterSending_;
                        pattern_.clear();
                    }
                }
                // Without a match the bytes are passed on. With one they are dropped, or sent
                // first if afterSending_ is set. A failed send also counts as a cut.
                if ((!cut || sendFirst) && !SendAll(to, buffer.data(), n))
                    cut = true;
                if (cut) {
                    ++cuts_; // counted before the client can see the cut
                    Close(l);
                }
            }
        }
        // Erased after the pass, because removing a link earlier would shift the indexes that
        // match links to fds.
        std::erase_if(links, [](const Link& l) { return l.client < 0; });
    }
    for (Link& l : links)
        Close(l);
}
