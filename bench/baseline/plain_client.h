#pragma once
// A plain serial client, the import benchmark's baseline: it sends the same
// requests as the program's import, one at a time, and waits for each reply, with
// nothing else around them. Nothing of the program: termios with poll/read for
// the maker protocol, libmodbus for MODBUS-RTU.
#include <cstdint>
#include <string>
#include <vector>

namespace plain_client {

struct Line {
    std::string device;
    int baud = 19200;
    char parity = 'E';  // 'N', 'E' or 'O'
    int replyTimeoutMs = 1000;
};

// A maker-protocol request, as the bytes to send and the reply length to wait for.
struct Request {
    std::vector<uint8_t> bytes;
    int replyLength = 0;
};

// A MODBUS-RTU read of holding (function 3) or input (function 4) registers.
struct Read {
    int slave = 1;
    int function = 3;
    int address = 0;
    int count = 1;
};

struct Result {
    bool opened = false;
    int failures = 0;  // requests without their full reply
    long long ns = 0;  // the requests, from the first sent to the last reply (open and close not counted)
};

// Opens the line, runs every request in order and closes the line.
Result RunMaker(const Line& line, const std::vector<Request>& requests);
// The same with libmodbus, keeping `quietUs` of silence after each reply before
// the next request (the 3.5-character gap of MODBUS-RTU).
Result RunModbus(const Line& line, const std::vector<Read>& reads, int quietUs);

}  // namespace plain_client
