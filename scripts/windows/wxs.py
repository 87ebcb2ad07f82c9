#!/usr/bin/python3
"""Writes the WiX source of labwork's MSI for wixl (Debian's msitools): every file of the package folder into
Program Files\\labwork, and the Start-menu entry for every user, as the NSIS installer puts them.

usage: wxs.py PACKAGE_FOLDER VERSION OUT.wxs
(the sources are named relative to PACKAGE_FOLDER, where wixl is to run)

The MSI's Russian title stands in the summary, which wixl writes in the code page the product names (1251).
wixl keeps the database itself in the neutral code page, where Cyrillic comes out empty, so the title's
places in the tables (the product name, the feature's title, the Start-menu entry's name) get the Latin
placeholder LABWORK_TITLE here, which scripts/windows/msi.sh replaces once the database is in 1251.
Component codes are derived from the file's place, so that every build gives each file the same code and
an upgrade finds its own files."""

import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

TITLE = "Лабораторные работы, 11класс"
TITLE_PLACEHOLDER = "LABWORK_TITLE"
# Fixed for the life of the product: Windows finds an installed labwork by it.
UPGRADE_CODE = "6E0C5A64-2B1D-4C3F-9E0A-4A1B2C3D4E5F"
NAMESPACE = uuid.UUID(UPGRADE_CODE)


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def ident(prefix, path):
    return prefix + "_" + "".join(c if c.isalnum() else "_" for c in path)


def main():
    stage, version, out = sys.argv[1:]
    lines = []
    components = []

    def emit_folder(folder, depth):
        pad = "  " * depth
        entries = sorted(os.listdir(os.path.join(stage, folder)))
        for name in entries:
            path = os.path.join(folder, name) if folder else name
            full = os.path.join(stage, path)
            if os.path.isdir(full):
                lines.append(f"{pad}<Directory Id={quoteattr(ident('d', path))} Name={quoteattr(name)}>")
                emit_folder(path, depth + 1)
                lines.append(f"{pad}</Directory>")
            else:
                cid = ident("c", path)
                components.append(cid)
                lines.append(f"{pad}<Component Id={quoteattr(cid)} Guid={quoteattr(guid(path))} Win64=\"yes\">")
                lines.append(f"{pad}  <File Id={quoteattr(ident('f', path))} Name={quoteattr(name)} "
                             f"Source={quoteattr(path)} KeyPath=\"yes\"/>")
                lines.append(f"{pad}</Component>")

    emit_folder("", 5)
    files = "\n".join(lines)
    refs = "\n".join(f"      <ComponentRef Id={quoteattr(c)}/>" for c in components + ["shortcut"])
    title = quoteattr(TITLE)
    placeholder = quoteattr(TITLE_PLACEHOLDER)
    # A short name beside the long one, as Windows Installer's file names have it.
    entry = quoteattr("labwork.lnk|" + TITLE_PLACEHOLDER)
    text = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name={placeholder} Language="1049" Codepage="1251" Version="{version}"
           Manufacturer="labwork" UpgradeCode="{UPGRADE_CODE}">
    <Package Description={title} Comments={title} Manufacturer="labwork" InstallerVersion="500"
             Languages="1049" SummaryCodepage="1251" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="labwork.cab" EmbedCab="yes"/>
    <Property Id="ARPPRODUCTICON" Value="labwork.ico"/>
    <Icon Id="labwork.ico" SourceFile="labwork.exe"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="labwork">
{files}
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="shortcut" Guid="{guid('shortcut')}" Win64="yes">
          <Shortcut Id="entry" Name={entry} Target="[INSTALLDIR]labwork.exe" WorkingDirectory="INSTALLDIR"/>
          <RegistryValue Root="HKLM" Key="Software\\labwork" Name="StartMenuEntry" Type="integer" Value="1"
                         KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="labwork" Title={placeholder} Level="1">
{refs}
    </Feature>
  </Product>
</Wix>
"""
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
