// cardmath-server: the classroom web service, and its admin commands.
#include "AdminCommand.h"
#include "ApiServer.h"
#include "Log.h"
#include "PrivateFiles.h"
#include "Settings.h"
#include "Storage.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace cardmath::server;

namespace {

void PrintUsage() {
    std::cout << "usage: cardmath-server [--config=FILE] [--NAME=VALUE ...] [serve]\n"
                 "       cardmath-server [--config=FILE] [--NAME=VALUE ...] admin COMMAND ...\n\n"
                 "Settings (file lines \"name = value\", environment CARDMATH_SERVER_NAME, or\n"
                 "--name=value; later ones win):\n";
    for (const auto& name : Settings::Names()) {
        std::cout << "  " << name << "\n";
    }
    std::cout << "\n" << AdminCommand::Usage();
}

// Wall-clock time, handed to the ApiServer as its clock.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Serve(const Settings& settings) {
    // Signals are taken by one thread so the server can stop cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit this mask, so it must be set before any is started. A thread without it
    // could receive the signal and end the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Each connection is a descriptor; a busy school needs more than the usual soft limit.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. If that fails, the
    // server runs on with the old limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // A fixed threshold keeps large blocks (the Argon2 memory of each hash) out of the
    // per-thread heaps, so they go back to the system when freed instead of staying with
    // every thread that once hashed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);

    Log log(settings.logFile);
    // Only warns; the server starts all the same.
    for (const auto& path : PrivateFiles::OpenToOthers(settings.database, settings.logFile)) {
        log.Warning("file " + path + " can be read by other users; chmod 600 it");
    }
    // The server is declared after the storage and log it is given, so it is destroyed before
    // them.
    Storage storage(settings.database, settings.databaseConnections);
    ApiServer server(settings, storage, log, NowMs);
    const int port = server.Bind();
    // Returns before the waiter thread exists, so there is nothing to wake or join.
    if (port < 0) {
        log.Error("cannot listen on " + settings.listenAddress + ":" +
                  std::to_string(settings.port));
        return 1;
    }
    log.Info("listening on " + settings.listenAddress + ":" + std::to_string(port));
    std::cout << "listening on " << settings.listenAddress << ":" << port << std::endl;
    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        int signal = 0;
        // A signal that came since the mask was set is still pending and is taken here.
        sigwait(&signals, &signal);
        // Already finished means that the signal is the one sent below to end this thread, not a
        // request to stop.
        if (finished) {
            return;
        }
        log.Info("stopping");
        // A signal during start-up waits until the server listens, or stopping would be
        // lost.
        while (!finished && !server.running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.Stop();
    });
    server.Run();
    // Run() also returns when listening fails; wake the waiter either way.
    finished = true;
    // Comes after finished is set, so that the waiter can tell why it woke. If it has already
    // taken a real signal, this one stays blocked and pending.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any log or database file is opened.
    PrivateFiles::RestrictNewFiles();
    std::vector<std::string> args(argv + 1, argv + argc);
    Settings settings;
    // After the loop this is the index of the first word that is not an option, where the command
    // is expected.
    std::size_t next = 0;
    try {
        std::string config;
        if (const char* fromEnvironment = std::getenv("CARDMATH_SERVER_CONFIG")) {
            config = fromEnvironment;
        }
        // Kept aside until the file and environment are loaded, so that the command line wins
        // wherever --config stands in it.
        std::vector<std::pair<std::string, std::string>> overrides;
        for (; next < args.size() && args[next].rfind("--", 0) == 0; ++next) {
            const std::string option = args[next].substr(2);
            if (option == "help") {
                PrintUsage();
                return 0;
            }
            // Splits at the first '=', so a value may contain more of them.
            const auto eq = option.find('=');
            if (eq == std::string::npos) {
                throw std::invalid_argument("option " + args[next] + " needs =VALUE");
            }
            std::string name = option.substr(0, eq);
            // Lets --some-name=x set some_name; the value keeps its dashes.
            for (auto& c : name) {
                c = c == '-' ? '_' : c;
            }
            if (name == "config") {
                config = option.substr(eq + 1);
            } else {
                overrides.emplace_back(name, option.substr(eq + 1));
            }
        }
        if (!config.empty()) {
            settings.LoadFile(config);
        }
        settings.LoadEnvironment();
        for (const auto& [name, value] : overrides) {
            settings.Apply(name, value);
        }
        // No command at all means serve.
        const bool admin = next < args.size() && args[next] == "admin";
        if (!admin && next < args.size() && args[next] != "serve") {
            throw std::invalid_argument("unknown command '" + args[next] + "' (see --help)");
        }
        if (admin) {
            settings.Validate(Settings::Use::Admin);
            // An admin command uses 2 connections at most, whatever the settings say.
            Storage storage(settings.database, 2);
            AdminCommand command(settings, storage, std::cin, std::cout, std::cerr);
            // All words after "admin" go to the command unread, including those starting with
            // "--".
            return command.Run(std::vector<std::string>(args.begin() + next + 1, args.end()));
        }
        settings.Validate();
        return Serve(settings);
    } catch (const std::invalid_argument& e) {
        std::cerr << "cardmath-server: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "cardmath-server: " << e.what() << "\n";
        return 1;
    }
}
