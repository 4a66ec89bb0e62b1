/*
 * Supplies a scratch directory for each test under the system temporary folder, plus helpers that
 * read and write whole files as bytes. The constructor creates the folder, names and names_in list
 * a folder's entries, and the destructor deletes the whole tree depth first.
 */
#pragma once
// A fresh, empty folder for one test, removed with everything in it afterwards.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace screen_test {

class test_folder {
public:
    test_folder()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        // The name joins the process id and the tick count, so separate test processes get
        // separate folders.
        path_ = std::string(temp) + "screen_test_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(GetTickCount());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~test_folder() { remove_tree(path_); }
    // Copying is deleted because each copy's destructor would delete the same tree.
    test_folder(const test_folder&) = delete;
    test_folder& operator=(const test_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "\\" + name; }

    // The names in the folder, without "." and "..".
    std::set<std::string> names() const { return names_in(path_); }

    static std::set<std::string> names_in(const std::string& folder)
    {
        std::set<std::string> found;
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
        // A folder that can't be searched, such as one that doesn't exist, yields an empty set.
        if (search == INVALID_HANDLE_VALUE) return found;
        do {
            const std::string name = entry.cFileName;
            if (name != "." && name != "..") found.insert(name);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
        return found;
    }

private:
    static void remove_tree(const std::string& folder)
    {
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = entry.cFileName;
                if (name == "." || name == "..") continue;
                const std::string inside = folder + "\\" + name;
                // Subfolders are emptied by recursion first, because RemoveDirectoryA removes only
                // an empty folder.
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    remove_tree(inside);
                } else {
                    DeleteFileA(inside.c_str());
                }
            } while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

inline std::vector<unsigned char> read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    // Reads until end of file; a file that can't be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace screen_test
