#pragma once

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <string>

namespace korvex_test {

const char* const kGermanLocale = "de_DE.UTF-8";

/// Makes de_DE.UTF-8 the process's C and C++ locale for the life of the object,
/// so writers that leaned on the user's locale would print German month names.
/// The test build generates the locale into a folder of its own (LOCPATH) where
/// the system has none; ok() is false when neither exists.
class GermanLocale
{
public:
    GermanLocale()
        : savedC_(std::setlocale(LC_ALL, nullptr)), savedCxx_()
    {
        if (std::setlocale(LC_ALL, kGermanLocale) == nullptr) return;
        try {
            std::locale::global(std::locale(kGermanLocale));
        } catch (const std::runtime_error&) {
            std::setlocale(LC_ALL, savedC_.c_str());
            return;
        }
        ok_ = isGerman();
    }
    ~GermanLocale()
    {
        std::locale::global(savedCxx_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    bool ok() const { return ok_; }

private:
    // March is "Mär" in German: proof that the locale really took effect.
    static bool isGerman()
    {
        std::tm march = {};
        march.tm_mon = 2;
        char text[16];
        const std::size_t n = std::strftime(text, sizeof text, "%b", &march);
        return std::string(text, n) == "M\xC3\xA4r";
    }

    std::string savedC_;
    std::locale savedCxx_;
    bool ok_ = false;
};

} // namespace korvex_test
