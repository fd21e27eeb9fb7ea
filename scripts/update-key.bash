# The signing key of Lumaro's updates, sourced by make-update-key.sh and sign-update.sh. Installed copies
# verify nothing but Ed25519 signatures under the 32-byte public key they were built with.

# Prints the base64 of the raw public key of an Ed25519 private key; says what is wrong and fails for a
# file that is no such key (another kind of key signs what no installed copy accepts).
#   update_public_key KEY.pem
update_public_key() {
    local der
    # An Ed25519 public key in DER: its algorithm (1.3.101.112) and then the 32 bytes of the key.
    der=$(openssl pkey -in "$1" -pubout -outform DER 2>/dev/null | od -An -v -tx1 | tr -d ' \n') || der=
    if [[ ! $der =~ ^302a300506032b6570032100[0-9a-f]{64}$ ]]; then
        echo "$1 cannot be read as an Ed25519 private key, the only kind of key Lumaro's updates are" \
            "signed with (scripts/make-update-key.sh makes one)." >&2
        return 1
    fi
    openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | base64 -w0
}
