#!/usr/bin/env python3
"""Writes demo packages for the example host into a folder that zorrestserver.py serves with
--hub-dir: a publisher key pair made on the spot (its public half as trusted.pem), a package
signed with it, one that is not signed, and the hub catalogue listing both. Signing uses the
openssl command (Ed25519 over the package's digest list, as the package manager checks it)."""
import base64
import hashlib
import io
import json
import os
import subprocess
import sys
import tempfile
import zipfile


def package(path, manifest, files, key):
    entries = {"package.json": json.dumps(manifest).encode()}
    entries.update(files)
    if key:
        digest = "".join("%s %s\n" % (name, hashlib.sha256(entries[name]).hexdigest()) for name in sorted(entries))
        with tempfile.NamedTemporaryFile() as data:
            data.write(digest.encode())
            data.flush()
            signature = subprocess.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", data.name],
                                       check=True, capture_output=True).stdout
        entries["package.sig"] = base64.b64encode(signature)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in entries.items():
            archive.writestr(name, content)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    key = os.path.join(folder, "publisher.key")
    subprocess.run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", key], check=True, capture_output=True)
    subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-out", os.path.join(folder, "trusted.pem")],
                   check=True, capture_output=True)
    common = {"author": "Acme Mapping Ltd", "formats": [], "webServices": [], "webFileSystems": []}
    package(os.path.join(folder, "acme-tools-1.2.0.zpkg"),
            dict(common, publisher="acme", id="tools", version="1.2.0",
                 transformers=["AcmeClipper", "AcmeSnapper"], pythonPackages=["acmetools"]),
            {"transformers/AcmeClipper.zmx": b"clipper", "transformers/AcmeSnapper.zmx": b"snapper",
             "python/acmetools/__init__.py": b"VERSION = '1.2.0'\n"}, key)
    package(os.path.join(folder, "nobody-gadget-0.1.zpkg"),
            dict(common, publisher="nobody", id="gadget", version="0.1", transformers=["Gadget"],
                 pythonPackages=[]),
            {"transformers/Gadget.zmx": b"gadget"}, None)
    os.remove(key)
    documents = [
        {"kind": 3, "name": "acme.tools", "title": "Acme Tools 1.2.0", "downloadUrl": "acme-tools-1.2.0.zpkg",
         "fileName": "acme-tools-1.2.0.zpkg", "lastModified": "2026-11-02T10:00:00Z"},
        {"kind": 3, "name": "nobody.gadget", "title": "Gadget 0.1 (unsigned)", "downloadUrl": "nobody-gadget-0.1.zpkg",
         "fileName": "nobody-gadget-0.1.zpkg", "lastModified": "2026-10-01T10:00:00Z"},
    ]
    with open(os.path.join(folder, "catalogue.json"), "w") as out:
        json.dump({"categories": ["Filters", "Web"], "documents": documents}, out, indent=2)


if __name__ == "__main__":
    main(sys.argv[1])
