#include "moves/LogText.h"

#include "app/Toolkit.h"

std::string numText(long long n)
{
    return (n < 0 ? "" : " ") + std::to_string(n);
}

std::string lineNo(long long n)
{
    return (n < 10 ? " " : "") + numText(n);
}

void addNumberedLine(Toolkit& ui, Control list, const std::string& text)
{
    const long long k = static_cast<long long>(ui.itemCount(list)) + 1;
    ui.addItem(list, lineNo(k) + text);
}
