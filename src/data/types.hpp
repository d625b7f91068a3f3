#pragma once

// Values that settings requests and notifications carry between the view and the model.
// Plain int-sized enumerations at global scope, as the adapter's own API numbers them.

/// SPI mode 0 to 3: clock polarity is bit 1 of the value, clock phase bit 0.
enum DataSpiMode
{
    DATA_SPI_MODE0 = 0,
    DATA_SPI_MODE1 = 1,
    DATA_SPI_MODE2 = 2,
    DATA_SPI_MODE3 = 3
};

/// Bit order on the wire.
enum KorvexSpiBitorder
{
    KORVEX_SPI_MSB_FIRST = 0,
    KORVEX_SPI_LSB_FIRST = 1
};

/// Unit in which the inter-byte delay is counted.
enum DataDelayUnit
{
    DATA_DELAY_CYCLES = 0,
    DATA_DELAY_NS = 1,
    DATA_DELAY_US = 2,
    DATA_DELAY_MS = 3
};
