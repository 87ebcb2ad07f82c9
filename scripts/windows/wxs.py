#!/usr/bin/python3
"""Writes the WiX source of labwork's MSI for wixl (Debian's msitools): every file of the package folder into
Program Files\\labwork, and the Start-menu entry for every user, as the NSIS installer puts them.

usage: wxs.py PACKAGE_FOLDER VERSION OUT.wxs
       (the sources are named relative to PACKAGE_FOLDER, where wixl is to run)
       wxs.py --fill < TABLE.idt > FILLED.idt
       (a table exported from the database, its placeholders replaced by the texts they stand for)

The MSI's Russian title stands in the summary, which wixl writes in the code page the product names (1251).
wixl keeps the database itself in the neutral code page, where Cyrillic comes out empty, so the title's
places in the tables (the product name, the feature's title, the Start-menu entry's name) get the Latin
placeholder LABWORK_TITLE here, which scripts/windows/msi.sh replaces (with --fill) once the database is in
1251; the messages of the launch conditions likewise.
Component codes are derived from the file's place, so that every build gives each file the same code and
an upgrade finds its own files.

An MSI of this version or an older one (every earlier MSI said 1.0.0) found installed is removed before the
files go in, so that a school updating by group policy ends with one entry in the list of programs; the
same version counts, as a rebuilt package has a new product code. A newer labwork found installed stops the
installation instead."""

import os
import sys
import uuid
from xml.sax.saxutils import escape, quoteattr

TITLE = "Лабораторные работы, 11класс"
TITLE_PLACEHOLDER = "LABWORK_TITLE"
# Fixed for the life of the product: Windows finds an installed labwork by it.
UPGRADE_CODE = "6E0C5A64-2B1D-4C3F-9E0A-4A1B2C3D4E5F"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
# The messages of the launch conditions, in the order of the conditions; msi.sh writes them in for
# LABWORK_CONDITION_<n>, as wixl cannot keep Cyrillic in the tables.
CONDITIONS = [
    # What Windows 10 brought (api-ms-win-core-synch-l1-2-0, SHCORE's DPI calls) and 64 bits. Windows
    # Installer reports Windows 10 and 11 as 8.1 in VersionNT; the build number in the registry tells them
    # apart (10240 is the first Windows 10).
    ("Installed OR (VersionNT64 AND WINDOWSBUILD >= 10240)",
     "Программа «Лабораторные работы, 11класс» работает только в 64-разрядной Windows 10 или 11. "
     "На этот компьютер её установить нельзя."),
    ("NOT NEWERLABWORKFOUND",
     "На компьютере уже установлена более новая версия программы «Лабораторные работы, 11класс». "
     "Чтобы установить эту версию, сначала удалите ту."),
]


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def ident(prefix, path):
    return prefix + "_" + "".join(c if c.isalnum() else "_" for c in path)


def texts():
    """Every placeholder and the text it stands for."""
    found = {TITLE_PLACEHOLDER: TITLE}
    for n, (_, message) in enumerate(CONDITIONS):
        found[f"LABWORK_CONDITION_{n}"] = message
    return found


def fill():
    """Copies a table from stdin to stdout with its placeholders replaced; fails on a table that has none,
    and on one that keeps any after the replacement."""
    table = sys.stdin.read()
    replaced = 0
    # The longest first, so that no placeholder is taken for the start of another.
    for placeholder, text in sorted(texts().items(), key=lambda item: -len(item[0])):
        replaced += table.count(placeholder)
        table = table.replace(placeholder, text)
    if replaced == 0:
        sys.exit("wxs.py: no placeholder in the table")
    if "LABWORK_" in table:
        sys.exit("wxs.py: a placeholder is left in the table")
    sys.stdout.write(table)


def main():
    if sys.argv[1:] == ["--fill"]:
        fill()
        return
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
    conditions = "\n".join(
        f"    <Condition Message=\"LABWORK_CONDITION_{n}\">{escape(condition)}</Condition>"
        for n, (condition, _) in enumerate(CONDITIONS))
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
    <Upgrade Id="{UPGRADE_CODE}">
      <UpgradeVersion Minimum="0.0.0" IncludeMinimum="yes" Maximum="{version}" IncludeMaximum="yes"
                      Property="OLDERLABWORKFOUND"/>
      <UpgradeVersion Minimum="{version}" IncludeMinimum="no" OnlyDetect="yes" Property="NEWERLABWORKFOUND"/>
    </Upgrade>
    <InstallExecuteSequence>
      <RemoveExistingProducts After="InstallValidate"/>
    </InstallExecuteSequence>
    <Property Id="WINDOWSBUILD">
      <RegistrySearch Id="windows_build" Root="HKLM" Key="SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                      Name="CurrentBuild" Type="raw" Win64="yes"/>
    </Property>
{conditions}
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
