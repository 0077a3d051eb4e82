// Every network address that the program knows, in one place for whoever publishes a build.
#pragma once

#include <string_view>

namespace tarnel {

struct web_link {
  std::u16string_view title;
  std::u16string_view address;
};

// The links menu.
constexpr web_link WEB_LINKS[] = {
    {u"Microsoft Update Catalog", u"https://www.catalog.update.microsoft.com/"},
    {u"Device Manager error codes",
     u"https://learn.microsoft.com/windows-hardware/drivers/install/device-manager-error-messages"},
    {u"How Windows ranks drivers",
     u"https://learn.microsoft.com/windows-hardware/drivers/install/"
     u"how-windows-ranks-driver-packages"},
    {u"PCI ID repository", u"https://pci-ids.ucw.cz/"},
    {u"USB ID repository", u"http://www.linux-usb.org/usb-ids.html"},
    {u"7-Zip, for making driver packs", u"https://www.7-zip.org/"},
};

// Scheme and host of the Microsoft Update Catalog.
constexpr std::u16string_view CATALOG_SITE = u"https://www.catalog.update.microsoft.com";

// Scheme and host of the update torrent, unless "-update_url:" gives them. There is no public one.
constexpr std::u16string_view DEFAULT_UPDATE_SITE = u"";

constexpr std::string_view DHT_ROUTERS =
    "router.bittorrent.com:6881,router.utorrent.com:6881,dht.transmissionbt.com:6881";

}  // namespace tarnel
