// Test helper: a desktop session manager (XSMP over ICE, as the desktops speak it) reduced to what
// a logout does to one program. It listens, prints the address for SESSION_MANAGER, and tells on
// standard output what the program does; on the line "logout" from standard input it asks the
// program to save for a shutdown, with interaction allowed, as a logout asks.
//   session_manager <file> ...
// Lines printed:
//   listening <address>           the value for SESSION_MANAGER
//   registered                    the program has connected; it is then asked for the local
//                                 save that desktops ask of a program that joins, which
//                                 commits no data
//   joined-save-done              it has answered that
//   interact-request              the program wants to show a box before the logout goes on
//   save-done <success> <sizes>   the program says it has saved; the files' sizes at that moment
//                                 (-1 for a file that is not there)
//   closed                        the program has gone
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> watchedFiles;
SmsConn client = nullptr;
IceConn clientIce = nullptr;
bool clientGone = false;
bool loggingOut = false;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Bool AnyHost(char*)
{
    return True;
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id);
    std::free(id);
    Say("registered");
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return replied;
}

void InteractRequest(SmsConn conn, SmPointer, int)
{
    Say("interact-request");
    // Let it interact, so a program that waits for that is seen to wait rather than to hang.
    SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool) {}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn conn, SmPointer)
{
    SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn, SmPointer, Bool success)
{
    if (!loggingOut) {
        Say("joined-save-done");
        return;
    }
    std::string line = std::string("save-done ") + (success ? "1" : "0");
    for (const std::string& file : watchedFiles) {
        struct stat info {};
        line += ' ' + std::to_string(::stat(file.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1LL);
    }
    Say(line);
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    clientGone = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer)
{
    SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    client = conn;
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

void IgnoreIoError(IceConn) {}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        watchedFiles.emplace_back(argv[i]);
    IceSetIOErrorHandler(IgnoreIoError);
    char error[256] = {};
    if (!SmsInitialize("riredudod-tests", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    Say(std::string("listening ") + address);
    std::free(address);

    std::string input;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (clientIce && !clientGone)
            fds.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char bytes[64];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0)
                return 0; // the test has gone
            input.append(bytes, static_cast<std::size_t>(got));
            for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                if (input.compare(0, end, "logout") == 0 && client) {
                    loggingOut = true;
                    SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
                }
            }
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listeners[i], &status);
            if (!ice)
                continue;
            clientIce = ice;
            clientGone = false;
            while (IceConnectionStatus(ice) == IceConnectPending)
                IceProcessMessages(ice, nullptr, nullptr);
        }
        if (fds.size() > static_cast<std::size_t>(1 + listenCount) && (fds.back().revents & (POLLIN | POLLHUP))) {
            if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError && !clientGone) {
                IceSetShutdownNegotiation(clientIce, False);
                IceCloseConnection(clientIce);
                clientGone = true;
            }
            if (clientGone) {
                clientIce = nullptr;
                client = nullptr;
                Say("closed");
            }
        }
    }
}
