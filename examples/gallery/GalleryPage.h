#pragma once
// The gallery's page registry. Each page file registers itself with a static registrar:
//
//     static gallery::PageRegistrar registrar("Alerts", 60, [] { return new AlertsPage; });
//
// The root screen lists the registered pages by order (then title) and pushes the controller the
// factory makes; the navigation stack owns it from then on.

#include "ViewController.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace gallery {

struct PageInfo {
    QString title;  // English text, shown through the string table
    int order = 0;  // smaller first
    std::function<platform::ViewController*()> make;
};

class PageRegistry {
public:
    static void add(PageInfo page) { storage().push_back(std::move(page)); }

    // The registered pages in the order the root screen shows them.
    static std::vector<PageInfo> pages()
    {
        std::vector<PageInfo> out = storage();
        std::stable_sort(out.begin(), out.end(), [](const PageInfo& a, const PageInfo& b) {
            return a.order != b.order ? a.order < b.order : a.title < b.title;
        });
        return out;
    }

private:
    // A function-local static, so that registrars in other files may run in any order.
    static std::vector<PageInfo>& storage()
    {
        static std::vector<PageInfo> s;
        return s;
    }
};

struct PageRegistrar {
    PageRegistrar(const QString& title, int order, std::function<platform::ViewController*()> make)
    {
        PageRegistry::add(PageInfo{title, order, std::move(make)});
    }
};

} // namespace gallery
