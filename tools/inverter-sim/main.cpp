// The simulated inverter as a command: creates a pseudo-terminal, prints the
// device to point the program's port setting at, serves until SIGINT/SIGTERM.
#include <signal.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "inverter_sim.h"

// Turns the command line into a sim::SimConfig and the pacing settings, then takes one InverterSim
// through load, setTiming, setLenient and start, in that order. From there the simulator's
// background thread answers requests, while this thread does nothing but wait for a stop signal
// and, in verbose mode, print the request log. The device name exists only after start, so the
// optional link is made after it and taken away again before stop. Option, load, start and link
// errors end in exit status 1 with a message on stderr; a stop signal gives 0.
int main(int argc, char** argv) {
    // Block the stop signals before any thread exists, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to stay ahead of
    // QCoreApplication and the simulator. A stop signal that comes while the parameter table is
    // loading stays pending and ends the wait below at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("inverter-sim"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Simulated inverter on a pseudo-terminal."));
    cli.addHelpOption();
    const QCommandLineOption dir({QStringLiteral("d"), QStringLiteral("dir")},
                                 QStringLiteral("Working folder holding \"dat\" (default: current folder)."),
                                 QStringLiteral("folder"), QDir::currentPath());
    const QCommandLineOption type({QStringLiteral("t"), QStringLiteral("type")}, QStringLiteral("Inverter type."),
                                  QStringLiteral("name"));
    const QCommandLineOption cpu({QStringLiteral("c"), QStringLiteral("cpu")}, QStringLiteral("CPU version."),
                                 QStringLiteral("version"));
    const QCommandLineOption capacity({QStringLiteral("k"), QStringLiteral("capacity")},
                                      QStringLiteral("Capacity name."), QStringLiteral("name"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Language of the type data file (default Eng)."),
                                      QStringLiteral("name"), QStringLiteral("Eng"));
    const QCommandLineOption protocol({QStringLiteral("p"), QStringLiteral("protocol")},
                                      QStringLiteral("maker or modbus (default maker)."), QStringLiteral("protocol"),
                                      QStringLiteral("maker"));
    const QCommandLineOption number(QStringLiteral("number"),
                                    QStringLiteral("Own inverter number / MODBUS address (default 1)."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Pace replies at this line rate (default 0: at once)."),
                                  QStringLiteral("bps"), QStringLiteral("0"));
    // Data bits, parity and stop bits only enter the character time of the replies; with the
    // default baud of 0 they have no effect.
    const QCommandLineOption dataBits(QStringLiteral("data-bits"), QStringLiteral("Data bits for the pacing (8)."),
                                      QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption parity(QStringLiteral("parity"),
                                    QStringLiteral("none, even or odd, for the pacing (none)."),
                                    QStringLiteral("parity"), QStringLiteral("none"));
    const QCommandLineOption stopBits(QStringLiteral("stop-bits"), QStringLiteral("1, 1.5 or 2, for the pacing (1)."),
                                      QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption delay(QStringLiteral("delay"), QStringLiteral("Reply delay in ms (default 0)."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption access(QStringLiteral("access-code"),
                                    QStringLiteral("FB91 value that opens the hidden parameters (default 531)."),
                                    QStringLiteral("code"), QStringLiteral("531"));
    const QCommandLineOption lenient(QStringLiteral("lenient"),
                                     QStringLiteral("Take writes outside the limits; MODBUS frames of another length "
                                                    "get no answer."));
    const QCommandLineOption verbose({QStringLiteral("v"), QStringLiteral("verbose")},
                                     QStringLiteral("Print every request received."));
    const QCommandLineOption link({QStringLiteral("l"), QStringLiteral("link")},
                                  QStringLiteral("Also name the pseudo-terminal by a symbolic link at this path (the "
                                                 "same at every start; removed at the end)."),
                                  QStringLiteral("path"));
    cli.addOptions({dir, type, cpu, capacity, language, protocol, number, baud, dataBits, parity, stopBits, delay,
                    access, lenient, verbose, link});
    // Exits the process itself for --help and for unknown options, so the code below sees only
    // options that were declared above.
    cli.process(app);

    // Returns the exit status, so that "return fail(...)" both reports and leaves main; stdout
    // stays free for the device line.
    auto fail = [](const QString& text) {
        std::fprintf(stderr, "inverter-sim: %s\n", qPrintable(text));
        return 1;
    };
    if (!cli.isSet(type) || !cli.isSet(cpu) || !cli.isSet(capacity))
        return fail(QStringLiteral("--type, --cpu and --capacity are required (see --help)"));

    // Decimal only: "9k6" or "0x213" gives 0 with ok false. Each call overwrites ok, so it must be
    // folded into all before the next conversion, or a later good value would hide an earlier bad
    // one.
    auto integer = [&cli](const QCommandLineOption& o, bool& ok) { return cli.value(o).toInt(&ok); };
    bool ok = true, all = true;
    sim::SimConfig cfg;
    cfg.workDir = cli.value(dir);
    cfg.type = cli.value(type);
    cfg.cpu = cli.value(cpu);
    cfg.capacity = cli.value(capacity);
    cfg.language = cli.value(language);
    cfg.inverterNumber = integer(number, ok);
    all = all && ok;
    cfg.accessCode = integer(access, ok);
    all = all && ok;
    const int baudRate = integer(baud, ok);
    all = all && ok;
    const int bits = integer(dataBits, ok);
    all = all && ok;
    const int delayMs = integer(delay, ok);
    all = all && ok;
    const double stops = cli.value(stopBits).toDouble(&ok);
    all = all && ok;
    const QString par = cli.value(parity).toLower();
    const QString proto = cli.value(protocol).toLower();
    if (!all || (par != "none" && par != "even" && par != "odd") || (proto != "maker" && proto != "modbus"))
        return fail(QStringLiteral("bad option value (see --help)"));

    sim::InverterSim inverter;
    QString error;
    if (!inverter.load(cfg, &error)) return fail(error);
    // Even and odd both become 1 because only the time of the extra bit counts. With 9600 baud, 8
    // data bits, even parity and 1 stop bit, a byte takes (1 + 8 + 1 + 1) / 9600 s, about 1.15 ms.
    inverter.setTiming(baudRate, bits, par == "none" ? 0 : 1, stops, delayMs);
    inverter.setLenient(cli.isSet(lenient));
    if (!inverter.start(proto == "modbus" ? qlink::Protocol::Modbus : qlink::Protocol::Maker, &error))
        return fail(error);
    // Kept in a variable because the link's removal at the end compares against the same name.
    const QString device = inverter.deviceName();
    // Made absolute so that the printed link works from another folder. absoluteFilePath does not
    // follow symbolic links, so a link left by an earlier run still yields its own path and not
    // its old target.
    const QString linkPath = cli.isSet(link) ? QFileInfo(cli.value(link)).absoluteFilePath() : QString();
    if (!linkPath.isEmpty() && !sim::MakeDeviceLink(linkPath, device, &error)) {
        inverter.stop();
        return fail(error);
    }
    std::printf("Device: %s\n", qPrintable(device));
    if (!linkPath.isEmpty()) std::printf("Link: %s\n", qPrintable(linkPath));
    // Into a pipe or file stdout is fully buffered; without the flush a script waiting for the
    // device line would see nothing while the simulator serves.
    std::fflush(stdout);

    if (!cli.isSet(verbose)) {
        int sig = 0;
        // Sleeps without polling; which of the two signals came makes no difference.
        sigwait(&stopSignals, &sig);
    } else {
        // Look for new requests five times a second until a stop signal comes.
        const timespec tick{0, 200 * 1000 * 1000};
        // Number of log entries already printed. Each pass gets the whole log since start, and
        // nothing here clears it, so the count serves as the next index: with 3 shown and 5
        // logged, entries 3 and 4 are printed.
        size_t shown = 0;
        // Returns -1 when the 200 ms pass without a signal, which runs another pass, and the
        // positive signal number when one comes, which ends the loop.
        while (sigtimedwait(&stopSignals, nullptr, &tick) < 0) {
            const std::vector<sim::LoggedRequest> log = inverter.log();
            for (; shown < log.size(); ++shown) {
                const sim::LoggedRequest& r = log[shown];
                // The notes can combine: a frame for another station that got no answer shows both
                // "(other inverter)" and "(no reply)". A maker write outside the limits shows only
                // the limits note when its echo went out. The value is printed in decimal, the
                // frame in hex.
                std::printf("%8lld ms  %-32s %c %-4s value %u%s%s%s\n", static_cast<long long>(r.timeMs),
                            qPrintable(qlink::HexBytes(r.bytes)), char(r.command.toLatin1()), qPrintable(r.comNo),
                            r.value, r.forUs ? "" : "  (other inverter)", r.refused ? "  (outside the limits)" : "",
                            r.replied ? "" : "  (no reply)");
            }
            std::fflush(stdout);
        }
    }
    // Done while the pseudo-terminal still exists: after stop the system may give the same device
    // name to another program, and the link would then lead there.
    if (!linkPath.isEmpty()) sim::RemoveDeviceLink(linkPath, device);
    inverter.stop();
    return 0;
}
