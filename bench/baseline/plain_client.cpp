/*
 * Runs a list of requests over a serial line strictly one at a time and measures the whole run
 * with the monotonic clock. The maker path drives the descriptor itself: it opens the line raw,
 * writes a request, then counts reply bytes until enough have come or time is up. The MODBUS path
 * leaves framing and waiting to libmodbus and compares the reply's header with the request. In
 * both, a failed request is counted and the run goes on, while a line that does not open returns
 * with `opened` still false.
 */
#include "plain_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include <modbus.h>

namespace plain_client {

namespace {

speed_t speedOf(int baud) {
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
    }
}

long long nowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long nowMs() { return nowNs() / 1000000; }

int openLine(const Line& line) {
    const int fd = ::open(line.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    termios tio{};
    tcgetattr(fd, &tio);
    // Raw mode also selects 8 data bits and clears parity, so the parity flags have to be set
    // after it.
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(PARENB | PARODD | CSTOPB);
    // 'E' sets PARENB alone; 'O' needs PARODD as well.
    if (line.parity != 'N') tio.c_cflag |= PARENB;
    if (line.parity == 'O') tio.c_cflag |= PARODD;
    cfsetispeed(&tio, speedOf(line.baud));
    cfsetospeed(&tio, speedOf(line.baud));
    tcsetattr(fd, TCSANOW, &tio);
    // Drops bytes left from before, which would otherwise count towards the first reply.
    tcflush(fd, TCIOFLUSH);
    return fd;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EAGAIN) {
            // The descriptor is non-blocking, so a full output queue is waited out here and the
            // rest sent from `done`.
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Reads until `length` bytes came or the deadline passed.
bool readReply(int fd, int length, int timeoutMs) {
    uint8_t buf[256];
    int got = 0;
    // One deadline covers the whole reply, however many pieces it comes in.
    const long long deadline = nowMs() + timeoutMs;
    while (got < length) {
        const long long left = deadline - nowMs();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0) continue;
        // Only the number of bytes matters; each read overwrites the last.
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got += int(n);
    }
    return true;
}

}  // namespace

Result RunMaker(const Line& line, const std::vector<Request>& requests) {
    Result r;
    const int fd = openLine(line);
    if (fd < 0) return r;
    r.opened = true;
    const long long start = nowNs();
    for (const Request& q : requests)
        if (!writeAll(fd, q.bytes) || !readReply(fd, q.replyLength, line.replyTimeoutMs)) ++r.failures;
    r.ns = nowNs() - start;
    ::close(fd);
    return r;
}

Result RunModbus(const Line& line, const std::vector<Read>& reads, int quietUs) {
    Result r;
    modbus_t* ctx = modbus_new_rtu(line.device.c_str(), line.baud, line.parity, 8, 1);
    if (!ctx) return r;
    if (modbus_connect(ctx) != 0) {
        modbus_free(ctx);
        return r;
    }
    r.opened = true;
    // Split into seconds and microseconds: 1500 ms gives 1 and 500000.
    modbus_set_response_timeout(ctx, uint32_t(line.replyTimeoutMs / 1000), uint32_t(line.replyTimeoutMs % 1000) * 1000);
    // Sent raw: the inverters' default address (251) lies above the 247 that
    // libmodbus takes as a slave number, so the reply is checked here.
    uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
    const long long start = nowNs();
    for (const Read& q : reads) {
        const uint8_t request[] = {uint8_t(q.slave), uint8_t(q.function), uint8_t(q.address >> 8),
                                   uint8_t(q.address), uint8_t(q.count >> 8), uint8_t(q.count)};
        const bool sent = modbus_send_raw_request(ctx, request, sizeof request) > 0;
        // Each register takes two bytes, so a count of 10 must announce 20. An exception reply has
        // the function's top bit set and fails the comparison.
        const bool answered = sent && modbus_receive_confirmation(ctx, reply) >= 0 && reply[0] == q.slave &&
                              reply[1] == q.function && reply[2] == 2 * q.count;
        if (!answered) ++r.failures;
        if (quietUs > 0) usleep(useconds_t(quietUs));
    }
    r.ns = nowNs() - start;
    modbus_close(ctx);
    modbus_free(ctx);
    return r;
}

}  // namespace plain_client
