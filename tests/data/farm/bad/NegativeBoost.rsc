# A field whose tending takes growth away.
CropFieldDescription {
    tendingBoost = -0.5
}
