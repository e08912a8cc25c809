namespace globe::test {}
