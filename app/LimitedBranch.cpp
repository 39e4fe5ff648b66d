/*
 * Splits a running game into two processes and reports on the second through a small status file.
 * split() forks at most once and sets m_copy in the child or m_child in the parent; finish() reads
 * these to choose between returning at once, writing "same" and waiting for the child. A split
 * that fails clears m_file, which turns both methods into no-ops, so the failure text stays as the
 * status.
 */
#include "app/LimitedBranch.h"

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "app/AutoPlayer.h"
#include "platform/store/PlayerPrefs.h"

namespace bs {

bool LimitedBranch::split(std::string& storeFolder) {
    if (m_file.empty() || m_copy || m_child >= 0 || !AutoPlayer::movesRunLow())
        return false;
    if (storeFolder.empty()) {
        writeStatus("failed: the game has no store of its own to copy\n");
        m_file.clear();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser runs one process: the game within its moves is not split off there.
    writeStatus("failed: no second process in the browser\n");
    m_file.clear();
    return false;
#else
    // Both processes inherit the stdio buffers; text still in them would otherwise be printed
    // twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        writeStatus("failed: cannot fork\n");
        m_file.clear();
        return false;
    }
    if (pid > 0) {
        m_child = pid;
        writeStatus("forked\n");
        return false;
    }
    m_copy = true;
    const std::string own = storeFolder + "-" + std::to_string(::getpid());
    // _exit skips the exit handlers inherited from the parent. The parent's finish() then reports
    // the raw wait status, which on Linux is 32000 for exit code 125 (125 * 256).
    if (!PlayerPrefs::copyTo(own))
        ::_exit(125);
    storeFolder = own;
    return true;
#endif
}

int LimitedBranch::finish(int exitCode) {
    if (m_file.empty() || m_copy)
        return exitCode;
    if (m_child < 0) {
        writeStatus("same\n");
        return exitCode;
    }
#ifdef __EMSCRIPTEN__
    return exitCode;
#else
    int status = 0;
    struct rusage u {};
    pid_t r;
    // A signal can interrupt the wait, so it is repeated until the child is reaped or a real error
    // comes back.
    while ((r = ::wait4(m_child, &status, 0, &u)) < 0 && errno == EINTR) {
    }
    if (r != m_child) {
        writeStatus("failed: the game within its moves was lost\n");
        return exitCode;
    }
    const double seconds = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    char line[64];
    std::snprintf(line, sizeof line, "%d %.6f\n", status, seconds);
    writeStatus(line);
    return exitCode;
#endif
}

void LimitedBranch::writeStatus(const std::string& text) const {
    // Beside its final name first: the tool never reads half a status.
    const std::string file = m_file + ".status", tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::rename(tmp.c_str(), file.c_str());
}

}  // namespace bs
