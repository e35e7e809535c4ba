#include "Watchdog.h"

int main()
{
    brevold::handle();
}
