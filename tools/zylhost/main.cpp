// zylhost [--window] SCRIPT|-: runs a script in the simulated patcher.
#include "Externals.h"
#include "Host.h"

#include "maxhost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace {
int fail(const std::string& file, long line, const std::string& what)
{
    std::fprintf(stderr, "zylhost: %s:%ld: %s\n", file.c_str(), line, what.c_str());
    return 2;
}

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return juce::File::getCurrentWorkingDirectory().getChildFile(folder).getFullPathName().toStdString();
}
}  // namespace

int main(int argc, char** argv)
{
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--window")
            continue;  // no window system here: the view is always simulated
        if (!script.empty() || arg.empty() || (arg[0] == '-' && arg != "-")) {
            std::fprintf(stderr, "usage: zylhost [--window] SCRIPT|-\n");
            return 2;
        }
        script = arg;
    }
    if (script.empty()) {
        std::fprintf(stderr, "usage: zylhost [--window] SCRIPT|-\n");
        return 2;
    }
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file)
            return fail(script, 0, "cannot read the script");
    }
    std::istream& in = script == "-" ? std::cin : file;

    maxhost_init();
    // The product's entry starts JUCE's GUI support itself; this reference keeps the message
    // loop usable for externals that do not, and counts as one more user for those that do.
    juce::ScopedJuceInitialiser_GUI juce;
    maxhost_patcher();
    int status = 0;
    {
        zylhost::Host host(script == "-" ? folderOf("./-") : folderOf(script));
        for (const zylhost::External* e = zylhost::externals; e->name; ++e)
            e->entry(nullptr);
        std::string line;
        long number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
                line.erase(0, 3);  // a UTF-8 byte-order mark some editors write
            std::vector<zylhost::Word> words;
            std::string error;
            if (!zylhost::splitLine(line, words, error) || !host.runCommand(words, error)) {
                status = fail(script, number, error);
                break;
            }
        }
        if (status == 0 && in.bad())  // a read error (a folder, say) is no end of the script
            status = fail(script, number + 1, "cannot read the script");
        host.shutdown();
    }
    return status;
}
