#include "image/SiteImage.h"

#include "framework/Exception.h"
#include "site/TDirectoryScan.h"

TSiteImage BuildSite(const Text& root)
{
    TSiteImage site;
    ScanSite(root, site.Files);
    site.Image = BuildImage(site.Files);
    if (!site.Image.Data)
        throw Exception("Error: No files found in " + root);
    return site;
}
